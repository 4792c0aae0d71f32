// Writes the manual page of the --help text on standard input.
//   PROGRAM --help | make_manual SECTION DATE SOURCE > PROGRAM.SECTION
#include "manual_page.h"

#include <exception>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_manual SECTION DATE SOURCE < HELP > PAGE\n";
        return 2;
    }
    const std::string help{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    try {
        std::cout << packaging::manual_page(help, {std::stoi(argv[1]), argv[2], argv[3]});
    } catch (const std::exception& error) {
        std::cerr << "make_manual: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
