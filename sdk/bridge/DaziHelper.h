#pragma once
// `DaziHelper` is the core's interface now (sdk/core/DaziHelper.h); this name is kept for the pages, features
// and games that include it from here. New code includes the core's header.
#include "sdk/core/DaziHelper.h"
