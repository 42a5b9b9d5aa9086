/*
 * Runs the game and returns its result as exit code.
 */
#include "Application.h"

int main(int, char**) { return RunGame(); }
