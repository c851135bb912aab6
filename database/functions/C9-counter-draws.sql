-- The number counters (ZX950MS) held to what their screens issue: a counter goes no further than
-- its kind's numbers reach (the last serial its screens draw), and a user's transaction draws no
-- more numbers of a counter than the rows of the table that carries them hold numbers it drew
-- (each save draws one number for each row it adds or numbers and writes it there; the labourers'
-- cards pass over the numbers that rows already carry), checked when the transaction ends.

-- The last serial of a counter kind and prefix (the limit its screens draw to), and the table whose
-- rows carry its numbers; NULL for a kind that no screen draws.
CREATE OR REPLACE FUNCTION insa_counter_bounds(kind text, prefix text, OUT last_serial numeric, OUT carrier text)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT p.last_serial, p.table_name INTO last_serial, carrier FROM insa_person_series() p WHERE p.counter = kind;
  IF FOUND THEN
    RETURN;
  END IF;
  carrier := CASE kind WHEN 'QG310' THEN 'qg310ms' WHEN 'RCAL' THEN 'qe010ms' WHEN 'YCAL' THEN 'qe020ms'
                       WHEN 'QI100' THEN 'qi100ms' WHEN 'QI130' THEN 'qi130ms' WHEN 'QI320' THEN 'qi320ms'
                       WHEN 'BB050' THEN 'bb050ms' WHEN 'BB050RF' THEN 'bb050ms' WHEN 'QI152' THEN 'qi152ms'
                       WHEN 'QI160' THEN 'qi160ms' WHEN 'QI150' THEN 'qi150ms' END;
  -- The gondola barcodes fill twelve digits after their prefix (its first two characters the
  -- counter's mark); the card members, birthday runs and point conversions ten digits; the others
  -- four.
  last_serial := CASE WHEN carrier IS NULL THEN NULL
                      WHEN kind = 'BB050RF' THEN 10::numeric ^ GREATEST(14 - length(prefix), 0) - 1
                      WHEN kind IN ('QG310', 'QI160', 'QI150') THEN 9999999999
                      ELSE 9999 END;
END
$$;

-- The column of a counter kind's carrier (insa_counter_bounds) that holds its numbers.
CREATE OR REPLACE FUNCTION insa_counter_column(kind text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT p.number_column FROM insa_person_series() p WHERE p.counter = kind), CASE kind
    WHEN 'QG310' THEN 'member_no' WHEN 'RCAL' THEN 'rcal_mng_no' WHEN 'YCAL' THEN 'ycal_mng_no'
    WHEN 'QI100' THEN 'issu_no' WHEN 'QI130' THEN 'food_no' WHEN 'QI320' THEN 'faci_publ_no'
    WHEN 'BB050' THEN 'member_no' WHEN 'BB050RF' THEN 'rf_number' WHEN 'QI152' THEN 'coupon_no'
    WHEN 'QI160' THEN 'insa_seq' WHEN 'QI150' THEN 'issu_num' END);
END
$$;

-- The serial of a counter kind and prefix that a number (as text) carries, as its screens write
-- the numbers they draw; NULL for a number that is none of them. The running numbers (the birthday
-- runs, the point conversions, the labourers' cards) are the serial itself; the gondola barcodes
-- the barcode prefix (the counter's prefix after its two-character mark) and the serial filling
-- twelve digits; the coupons the year, the prefix's letter, a space and four digits; the others
-- the prefix and four digits.
CREATE OR REPLACE FUNCTION insa_counter_serial(kind text, prefix text, number text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  head text := prefix;
  digits integer := 4;
BEGIN
  IF kind IN ('QG310', 'QI160', 'QI150') THEN
    RETURN CASE WHEN number ~ '^[0-9]{1,15}$' THEN number::numeric END;
  ELSIF kind = 'BB050RF' THEN
    head := substr(prefix, 3);
    digits := 14 - length(prefix);
  ELSIF kind = 'QI152' THEN
    IF number !~ '^[0-9]{4}' THEN
      RETURN NULL;
    END IF;
    number := substr(number, 5);
    head := prefix || ' ';
  END IF;
  RETURN CASE WHEN digits > 0 AND length(number) = length(head) + digits AND left(number, length(head)) = head
                   AND right(number, digits) ~ '^[0-9]+$' THEN right(number, digits)::numeric END;
END
$$;

-- A counter moved by a user's transaction, checked when it ends: the numbers drawn in it (above
-- TXN_BASE_NO, the counter before it) no more than the numbers among them that rows of the table
-- that carries them hold, rows the transaction wrote (added, or numbered anew: a number drawn in it
-- is new to any row that holds it), the labourers' card numbers passed over beside (rows that carry
-- them already). A row written without a number of the draw, of another year or prefix, or left as
-- it was, carries none.
CREATE OR REPLACE FUNCTION insa_counter_drawn_rows() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  drawn_to numeric;
  drawn_from numeric;
  b record;
  carried bigint;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT Z.LAST_NO, Z.TXN_BASE_NO INTO drawn_to, drawn_from FROM ZX950MS Z
   WHERE Z.SEQ_KIND = NEW.SEQ_KIND AND Z.SEQ_PREFIX = NEW.SEQ_PREFIX AND insa_written_here(Z.xmin);
  IF NOT FOUND OR drawn_to <= COALESCE(drawn_from, drawn_to) THEN
    RETURN NULL;
  END IF;
  b := insa_counter_bounds(NEW.SEQ_KIND, NEW.SEQ_PREFIX);
  IF b.carrier IS NULL THEN
    RETURN NULL;
  END IF;
  EXECUTE format('SELECT count(DISTINCT n.serial) FROM (SELECT insa_counter_serial($1, $2, T.%1$I::text) AS serial'
                 ' FROM %2$I T WHERE %3$s) n WHERE n.serial > $3 AND n.serial <= $4',
                 insa_counter_column(NEW.SEQ_KIND), b.carrier,
                 CASE WHEN NEW.SEQ_KIND = 'QG310' THEN 'true' ELSE 'insa_written_here(T.xmin)' END)
    INTO carried USING NEW.SEQ_KIND, NEW.SEQ_PREFIX, drawn_from, drawn_to;
  IF drawn_to - drawn_from > carried THEN
    RAISE EXCEPTION 'ORA-20984: 번호는 저장하는 자료마다 하나씩 발급합니다(ZX950MS %, %: 발급 %건, % 저장 %건)',
      NEW.SEQ_KIND, NEW.SEQ_PREFIX, drawn_to - drawn_from, upper(b.carrier), carried;
  END IF;
  RETURN NULL;
END
$$;

-- Puts the counters' check at the end of the transaction (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_counter_draws(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_counter_drawn_rows', ARRAY['zx950ms'], 'AFTER INSERT OR UPDATE',
                           'insa_counter_drawn_rows', deferred => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_counter_drawn_rows() FROM PUBLIC', s);
END
$$;
