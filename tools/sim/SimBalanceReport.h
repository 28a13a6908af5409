#pragma once

#include "SimOptions.h"

// Plays every run of a balancing report (each mode and bot asked for, all of them by default; the
// greedy bot once more with items when --items is given) and writes the report into
// options.reportDir. Returns the exit status: 0, or 1 with a line on standard error.
int RunBalanceReport(const SimOptions& options);

// Reads the data of the reports in options.compareA and options.compareB and writes the page that
// draws both on the same axes into options.reportDir. Returns the exit status as above.
int RunBalanceCompare(const SimOptions& options);
