// Tests of the computer's Charge moves.
