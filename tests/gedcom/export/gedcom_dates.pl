# Reads a GEDCOM file with Gedcom.pm and checks every DATE value against the date grammar of
# GEDCOM 5.5.1: a date, a date with a keyword or a keyword pair, an interpreted date, or a date
# phrase. Prints each value that is none of these, and each phrase, which other programs show
# but cannot read as a date; exits 1 when a value is none of them.
use strict; use warnings; use Gedcom;
my $month = qr/(?:JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC)/;
my $year = qr/\d{1,4}(?:\/\d\d)?(?: B\.C\.)?/;
my $date = qr/(?:(?:\d{1,2} )?$month )?$year/;
my $phrase = qr/\(.*\)/;
my $value = qr/^(?:$date|(?:ABT|CAL|EST|BEF|AFT|FROM|TO) $date|BET $date AND $date|FROM $date TO $date|INT $date $phrase|$phrase)$/;
my $g = Gedcom->new(gedcom_file => $ARGV[0], read_only => 1);
my ($dates, $phrases, $bad) = (0, 0, 0);
my $walk; $walk = sub {
  my ($item) = @_;
  for my $sub (@{ $item->_items }) {
    if ($sub->tag eq 'DATE') {
      $dates++;
      my $v = $sub->full_value // '';
      if ($v !~ $value) { $bad++; print "not a GEDCOM date: '$v'\n" }
      elsif ($v =~ /^$phrase$/) { $phrases++; print "date phrase: '$v'\n" }
    }
    $walk->($sub);
  }
};
$walk->($_) for $g->individuals, $g->families;
print "$dates dates, $phrases phrases, $bad not GEDCOM dates\n";
exit($bad ? 1 : 0);
