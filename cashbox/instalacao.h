#pragma once
// Registers the cash-box and report windows.
void instalacaixa();
