// The object a precompiled header set's own target compiles; the set itself is what it builds.
