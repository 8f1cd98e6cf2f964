// Tests of the computer's Formation moves.
