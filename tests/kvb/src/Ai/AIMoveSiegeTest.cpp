// Tests of the computer's Siege moves.
