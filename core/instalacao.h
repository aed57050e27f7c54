#pragma once
// The start-up function of the core: installs the platform with its dialogs
// (core/plataformareal.h) and registers the shared windows (search, small
// lists, report sheet, about, wait). Each subsystem has one of these
// (operators/instalacao.h, tariffs/instalacao.h, yard/instalacao.h, ...);
// instalaprograma (yard/instalacao.h) calls them all, and the test support
// calls the same before any test runs. Calling one again does no harm.

void instalanucleo();
