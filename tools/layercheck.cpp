// Linked with one library whole (logic or windows) and only the libraries it declares: building
// this program proves the library calls nothing above its layer and no windows it has no edge to.
int main()
{
    return 0;
}
