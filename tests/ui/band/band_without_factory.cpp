// Stands in for a band library of the wrong build: it loads, but has no factory.
extern "C" int lanzhou_band_without_factory_marker() { return 0; }
