// The program's own file, included by a library.
#include "../main.cpp"
#include "model/Price.h"
