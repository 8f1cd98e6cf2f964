// Tests of the computer's Facing moves.
