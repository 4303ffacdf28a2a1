// The process start-up: the platform reads the command line, picks the host and
// calls the application's entry function.

#include "app/App.h"
#include "platform/hosts/process/ProcessStart.h"

int main(int argc, char** argv) { return platform::hosts::StartProcess(argc, argv, &bexaro::Main); }
