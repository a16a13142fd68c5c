// The yardstick for a whole run of ratiokit-report: the least a statically linked
// program can do.
#include <cstdio>

int main() { return std::puts("hello, world") < 0; }
