#pragma once
// `JQAdRebateCoinInfo` belongs to the SDK's core (sdk/core/JQAdRebateCoinInfo.h), below the pages that use it; this name is kept
// for the features that include it from here. New code includes the core's header.
#include "sdk/core/JQAdRebateCoinInfo.h"
