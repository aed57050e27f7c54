// The start-up of a test program that links the core alone.
#include "core/instalacao.h"
#include "tests/support/ambiente.h"

void instalaambiente() { instalanucleo(); }
