#pragma once
// Registers the accounts-payable windows.
void instalapagar();
