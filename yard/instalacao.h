#pragma once
// The start-up function of the yard: the main window, the yard lookups that
// the core's search hand-back asks (core/consultas.h), and the paid exits
// the cash box lists and closes (core/caixa.h).

void instalapatio();

// Registers the windows and installs the lookups of every subsystem (each
// subsystem's instala* function): the program calls it once at its start,
// the test support before any test runs. The main window opens every other
// window, so the whole program's start-up lives beside it.
void instalaprograma();
