// Filled by the headless harness.
