#pragma once
// Registers the accounts-payable windows: suppliers and payment methods.
void instalapagar();
