#include "app/Program.hpp"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
