# Reads a GEDCOM file with Gedcom.pm and checks that every family link has its counterpart:
# a FAMC its CHIL, a FAMS its HUSB or WIFE, and the other way round. Exits 1 on any one-sided link.
use strict; use warnings; use Gedcom;
my $g = Gedcom->new(gedcom_file => $ARGV[0], read_only => 1);
my $bad = 0; my $in = sub { my ($x, @list) = @_; scalar grep { defined && $_->xref eq $x } @list };
for my $i ($g->individuals) {
  for my $f ($i->famc) { $bad++ unless $in->($i->xref, $f->children) }
  for my $f ($i->fams) { $bad++ unless $in->($i->xref, $f->husband, $f->wife) }
}
for my $f ($g->families) {
  for my $c ($f->children) { $bad++ unless $in->($f->xref, $c->famc) }
  for my $p (grep { defined } $f->husband, $f->wife) { $bad++ unless $in->($f->xref, $p->fams) }
}
print scalar($g->individuals), " persons, ", scalar($g->families), " families, $bad one-sided links\n";
exit($bad ? 1 : 0);
