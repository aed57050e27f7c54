// The start-up of a test program that links the whole program, as its start does.
#include "operators/inicio.h"
#include "tests/support/ambiente.h"

void instalaambiente() { inicio::instalaprograma(); }
