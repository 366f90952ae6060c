#pragma once

#include <string>

namespace render_test {

// One private X display for the whole test program, started when first asked for and stopped
// after the last test. Empty when Xvfb is not installed or did not start (DisplayProblem says why).
const std::string& Display();
const std::string& DisplayProblem();

// Keeps the GL driver libraries loaded for the rest of the run (see SanitizerSuppressions.cpp).
void PinGraphicsLibraries();

}  // namespace render_test
