# The test that stands for an end-to-end suite whose programs are missing: it fails and says which.
message(FATAL_ERROR "not installed: ${MISSING}; run scripts/install-deps")
