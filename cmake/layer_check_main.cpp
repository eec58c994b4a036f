// The entry point of the layer-check programs (cmake/layers.cmake). They are built, never run:
// linking a layer's every object is the check.
int main() { return 0; }
