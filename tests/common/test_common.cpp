// Shared test helpers are added to this library by the tests that need them.
