#pragma once
// Registers the subscriber windows and installs the subscriber lookups and
// the payments the cash box lists and closes (core/caixa.h).
void instalamensalistas();
