// A program that starts like Bexaro but shows the tests' own pages: the
// hosts must drive them with no knowledge of their own.

#include "GadgetPage.h"
#include "app/ProcessStart.h"

int main(int argc, char** argv) { return bexaro::StartProcess(argc, argv, &bexaro::testing::GadgetMain); }
