// Sanitizer settings for the WebEngine tests, which run Chromium in-process.

// Chromium leaves objects of its own threads behind at exit on purpose. Leaks of
// our own code are still reported: their stacks do not pass through Chromium.
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt6WebEngineCore\n"; }

// Chromium, as Debian builds it, frees some of its own objects with a sized
// delete of another size, and AddressSanitizer would abort deep inside the
// library when a page closes. The check is off for this test binary only.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
