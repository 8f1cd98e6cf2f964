// Tests of the computer's Column moves.
