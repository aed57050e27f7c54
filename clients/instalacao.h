#pragma once
// The start-up function of the clients and vehicles: the client and vehicle
// lookups that the core and the yard ask (core/consultas.h).

void instalaclientes();
