// The magazine's executable: started as one of its programs (a link of that
// name), as `pellanorvixam PROGRAM [ARGUMENTS]`, or alone for the menu.
#include "built_in_programs.h"

int main(int argc, char** argv) {
    return console::run_built_in_programs(pellanorvixam::built_in_programs(), argc, argv);
}
