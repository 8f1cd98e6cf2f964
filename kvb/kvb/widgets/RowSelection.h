#pragma once

#include <vector>

// The selected rows of a list after one of its rows was deleted: the deleted row's selection
// goes with it, and every selected row after it moves up by one, so each selection stays
// on its text. Rows are 0-based and ascending.
std::vector<int> SelectionAfterDelete(const std::vector<int>& selected, int deletedRow);
