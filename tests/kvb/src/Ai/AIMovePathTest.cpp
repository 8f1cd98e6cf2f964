// Tests of the computer's Path moves.
