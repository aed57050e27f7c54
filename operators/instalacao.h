#pragma once
// The start-up function of the operators: the sign-in and operator windows.

void instalaoperadores();
