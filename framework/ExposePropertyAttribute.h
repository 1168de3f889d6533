#pragma once

namespace fw {

// An editor marker for properties shown in the inspector; it carries nothing and does nothing.
struct ExposePropertyAttribute {};

} // namespace fw
