#pragma once
// The start-up function of the tariffs: the company record and settings windows.

void instalatarifas();
