// Linked with one logic library whole and only the libraries below it: building this program
// proves the library calls nothing above its layer.
int main()
{
    return 0;
}
