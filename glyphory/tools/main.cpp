/*
 * Passes the arguments after argv[0] on and exits with run_command's status.
 */
#include "commands.h"

#include <iostream>

int main(int argc, char** argv) {
    return glyphory::maker::run_command({argv + 1, argv + argc}, std::cout, std::cerr);
}
