#pragma once

#include <QString>

#include <array>

// A merge's counters in the order of the result page's rows, as one line of text for logs and summaries.
QString ResultCountsText(const std::array<int, 7>& counts);
