// AddressSanitizer holds freed memory back from reuse in a quarantine of up to
// 256 MB, which would grow the resident size that the soak requires to stay
// flat. A small quarantine, full within the first plays, keeps that size
// steady and still catches a use of memory freed shortly before. Options in
// ASAN_OPTIONS take precedence over these.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }
