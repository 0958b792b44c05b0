// The entry of the layers' link checks (cmake/DovrinLayers.cmake): each check
// links a whole layer against the layers below it. It is never run.
int main()
{
    return 0;
}
