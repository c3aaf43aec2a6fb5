// The precompiled header needs a source to be built with; this one holds nothing else.
