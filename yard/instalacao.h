#pragma once
// The start-up function of the yard: the main window, and the yard lookups
// that the core's search hand-back asks (core/consultas.h).

void instalapatio();
