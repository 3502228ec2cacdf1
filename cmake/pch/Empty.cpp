// Holds the precompiled headers of its target; no code of its own.
