// The start-up of a test program that links the whole program, as its start does.
#include "tests/support/ambiente.h"
#include "yard/instalacao.h"

void instalaambiente() { instalaprograma(); }
