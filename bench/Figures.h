#pragma once

#include <iomanip>
#include <iostream>
#include <string_view>

namespace lamha::bench {

// The benchmarks print one figure per line, "name value", for the scripts that read them back
// and the figures quoted in the documentation: a measure in fixed notation with the number of
// decimals given for it, or a count, whole.
inline void printFigure(std::string_view name, double value, int decimals)
{
    std::cout << name << ' ' << std::fixed << std::setprecision(decimals) << value << '\n';
}

inline void printCount(std::string_view name, long long value)
{
    std::cout << name << ' ' << value << '\n';
}

} // namespace lamha::bench
