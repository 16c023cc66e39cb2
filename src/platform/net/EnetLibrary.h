#pragma once

namespace ruckus {

/// Initialises the transport library once per process, before the first host is made.
class EnetLibrary {
public:
    /// False when the library could not start; the caller logs and fails its own operation.
    static bool Ensure();
};

} // namespace ruckus
