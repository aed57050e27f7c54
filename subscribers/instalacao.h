#pragma once
// Registers the subscriber windows and installs the subscriber lookups.
void instalamensalistas();
