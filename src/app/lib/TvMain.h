#pragma once

namespace TvMain {
// The program's entry routine; returns the process exit code.
int Main(int argc, char *argv[]);
}
