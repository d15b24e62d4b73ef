// Dictionary dump.
