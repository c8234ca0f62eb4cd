// Counts the words of its standard input, a file of UTF-16 in the machine's byte order, with
// the program's CountWords, and prints the count: the word counter as a process of its own,
// to be timed the same way as other word counters are. The file is read straight into the
// text that is counted.
#include "CountWords.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

auto main() -> int
{
    struct stat input { };
    if (fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode)) {
        std::cerr << "standard input must be a file\n";
        return EXIT_FAILURE;
    }
    std::u16string text(static_cast<std::size_t>(input.st_size) / sizeof(char16_t), u'\0');
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the text's bytes, as read gives them
    auto* bytes = reinterpret_cast<char*>(text.data());
    for (std::size_t done = 0, wanted = text.size() * sizeof(char16_t); done < wanted;) {
        const ssize_t got = read(STDIN_FILENO, bytes + done, wanted - done);
        if (got <= 0) {
            std::cerr << "cannot read standard input\n";
            return EXIT_FAILURE;
        }
        done += static_cast<std::size_t>(got);
    }
    std::cout << lamha::CountWords(text) << '\n';
    return EXIT_SUCCESS;
}
