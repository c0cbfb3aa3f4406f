// The resource library needs one source of its own; the resources themselves
// are registered by the files Qt generates for them.
