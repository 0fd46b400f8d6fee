// Empty: its target only builds the test programs' shared precompiled header (cmake/Tarvock.cmake).
