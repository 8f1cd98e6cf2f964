// Tests of the computer's Leader moves.
