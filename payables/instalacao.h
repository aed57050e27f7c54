#pragma once
// The start-up function of the accounts payable: registers their windows.

void instalacontasapagar();
