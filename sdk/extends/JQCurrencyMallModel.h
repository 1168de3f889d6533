#pragma once
// `JQCurrencyMallModel` belongs to the SDK's core (sdk/core/JQCurrencyMallModel.h), below the pages that use it; this name is kept
// for the features that include it from here. New code includes the core's header.
#include "sdk/core/JQCurrencyMallModel.h"
